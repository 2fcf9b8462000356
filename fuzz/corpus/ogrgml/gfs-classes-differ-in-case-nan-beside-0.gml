<?xml version="1.0" encoding="UTF-8"?>
<ogr:FeatureCollection xmlns:ogr="http://ogr.maptools.org/" xmlns:gml="http://www.opengis.net/gml">
  <gml:featureMember><ogr:a><ogr:g><gml:Point><gml:pos>nan 6200001</gml:pos></gml:Point></ogr:g></ogr:a></gml:featureMember>
  <gml:featureMember><ogr:b><ogr:g><gml:Point><gml:pos>0 6200001</gml:pos></gml:Point></ogr:g></ogr:b></gml:featureMember>
</ogr:FeatureCollection>
<GMLFeatureClassList>
  <GMLFeatureClass><Name>A</Name><ElementPath>b</ElementPath><GeometryType>1</GeometryType></GMLFeatureClass>
  <GMLFeatureClass><Name>a</Name><ElementPath>a</ElementPath><GeometryType>1</GeometryType></GMLFeatureClass>
</GMLFeatureClassList>
